  ; Menu files (.cbr) open in the editor, shown with its icon: a ProgID of its own for all users.
  WriteRegStr HKLM "Software\Classes\.cbr" "" "${VATCRAFT_PROGID}"
  WriteRegStr HKLM "Software\Classes\${VATCRAFT_PROGID}" "" "RL ZR7100 menu file"
  WriteRegStr HKLM "Software\Classes\${VATCRAFT_PROGID}\DefaultIcon" "" "$INSTDIR\vatcraft.exe,0"
  WriteRegStr HKLM "Software\Classes\${VATCRAFT_PROGID}\shell\open\command" "" '"$INSTDIR\vatcraft.exe" "%1"'
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
  ; cbrtool from any new command prompt: the install folder on the system's PATH, once. NSIS
  ; strings hold 1024 characters; a longer PATH would come back cut, so it is left as it is.
  ReadRegStr $0 HKLM "SYSTEM\CurrentControlSet\Control\Session Manager\Environment" "Path"
  StrLen $1 $0
  IntCmp $1 900 vatcraft_path_fits vatcraft_path_fits vatcraft_path_long
vatcraft_path_fits:
  ${WordAdd} "$0" ";" "+$INSTDIR" $0
  WriteRegExpandStr HKLM "SYSTEM\CurrentControlSet\Control\Session Manager\Environment" "Path" "$0"
  SendMessage ${HWND_BROADCAST} ${WM_WININICHANGE} 0 "STR:Environment" /TIMEOUT=5000
  Goto vatcraft_path_done
vatcraft_path_long:
  DetailPrint "PATH is too long to be changed here: cbrtool.exe is in $INSTDIR"
vatcraft_path_done:
