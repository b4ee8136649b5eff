// The program's icon: its sizes from 16 to 256 pixels, each decoded only when it is asked for.
#pragma once

#include <QIcon>

QIcon programIcon();
