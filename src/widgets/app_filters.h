#pragma once
// What every window and list of the panel shares, installed once on the application.

class QApplication;

// Windows and dialogs shown without a title of their own carry the program's name (never the
// executable's); entries of item views that their column cuts, and one-line plain-text labels too narrow for
// their text, show their whole text, literally, as a tooltip when they have none of their own.
void install_panel_filters(QApplication* app);
