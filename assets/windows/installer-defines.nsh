; What the installer's own commands (install.nsh, uninstall.nsh) need, at the top of CPack's script.
!include WordFunc.nsh
!include WinMessages.nsh
!insertmacro un.WordAdd
!define VATCRAFT_PROGID "Vatcraft.MenuFile"
