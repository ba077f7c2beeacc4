#pragma once
// Fit picture window (F in the view window): the fit runs on the drawing thread (app/jobs/fit_job.h), and the GUI
// thread takes its outcome before the drawing that follows.

#include "app/jobs/fit_job.h"

class QLineEdit;
class QWidget;

// Whether the fit's texts hold a fitted picture window for the drawing that follows. When there was nothing to fit
// to, or a fault ended the fitting, a box on Parent tells why (a formula's message puts FormulaEdit's cursor where it
// arose) and the result is false; an end asked for by the windows is false without a box.
bool FitTaken(QWidget* Parent, QLineEdit* FormulaEdit, const TFitOutcome& Fit);
