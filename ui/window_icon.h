// The program's icon (the package's gleaner.svg, built into the program as a
// Qt resource) for the window's title bar and task switcher.
#pragma once

#include <QIcon>

// The icon drawn at the sizes window systems ask for; a null icon if the
// resource cannot be drawn.
QIcon GleanerIcon();
