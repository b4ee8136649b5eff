// The colours the window was designed in. The value labels' steel blue, the lanes page's white
// group list and their black text were chosen against the light palette of the window's style;
// under a desktop's dark palette the rest of the text would turn light beside them (white on
// white in the group list). So the program's own windows draw with their designed palette
// whatever the desktop's; message boxes and file dialogs keep the desktop's.
#pragma once

class QWidget;

// Gives `window` the designed palette where the application's differs. Called before the window
// has children, so that they are made with it and nothing is drawn twice.
void useDesignedPalette(QWidget* window);
