#pragma once
// The progress of a save that runs in the background beside the windows.

class QProgressDialog;
class QString;
class QWidget;

// A progress dialog over Window titled Title that leaves the windows answering, shows at once when shown, and stays
// hidden and shown until the save hides it (it neither resets nor closes itself at its maximum).
QProgressDialog* BackgroundProgress(QWidget* Window, const QString& Title);
