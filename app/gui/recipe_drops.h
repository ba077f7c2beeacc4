#pragma once
// Dropping a picture on a window opens its recipe: a file dropped on the window, or on any of its edits, is handed
// to Open (with the window, for the box that may tell of it) once the drop is over.

#include <QString>

#include <functional>

class QWidget;

void AcceptRecipeDrops(QWidget* window, std::function<void(QWidget* window, const QString& path)> Open);
