/*
 * Answers type queries for dialogs, passing ids other than its own to TModalWindow.
 */
#include "core/ui/dialog.h"

TWindowClassId TDialog::ClassId() { return TWindow::ClassIdOf(&TDialog::ClassId); }

const char* TDialog::GetTypeName() { return "TDialog"; }

bool TDialog::IsKindOf(TWindowClassId id) { return id == ClassId() || TModalWindow::IsKindOf(id); }
