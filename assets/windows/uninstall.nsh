  ; The file type goes with the editor: .cbr only while it still names ours.
  ReadRegStr $0 HKLM "Software\Classes\.cbr" ""
  StrCmp $0 "${VATCRAFT_PROGID}" 0 vatcraft_type_kept
  DeleteRegKey HKLM "Software\Classes\.cbr"
vatcraft_type_kept:
  DeleteRegKey HKLM "Software\Classes\${VATCRAFT_PROGID}"
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
  ; The install folder off the system's PATH again, where the installer could put it there.
  ReadRegStr $0 HKLM "SYSTEM\CurrentControlSet\Control\Session Manager\Environment" "Path"
  StrLen $1 $0
  IntCmp $1 1000 vatcraft_unpath_fits vatcraft_unpath_fits vatcraft_unpath_done
vatcraft_unpath_fits:
  ${un.WordAdd} "$0" ";" "-$INSTDIR" $0
  WriteRegExpandStr HKLM "SYSTEM\CurrentControlSet\Control\Session Manager\Environment" "Path" "$0"
  SendMessage ${HWND_BROADCAST} ${WM_WININICHANGE} 0 "STR:Environment" /TIMEOUT=5000
vatcraft_unpath_done:
  ; CPack keeps the install folder under the vendor's key, and takes away only its own subkey.
  DeleteRegKey HKLM "Software\Vatcraft\Vatcraft"
  DeleteRegKey /ifempty HKLM "Software\Vatcraft"
