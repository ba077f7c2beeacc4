// Opening a picture's recipe in the windows: every edit of the panel, the check box and the drawing options are
// set from it (and the data it was drawn from), and the next drawing starts the generator at its value; opening
// a data file: the drawings take their heights from it from the next Start on. The file is read on a thread of its own,
// so that a slow disk or a large file keeps no window waiting; the GUI thread takes what was read. The recipe's
// texts are edit texts like typed ones: Start reads them the same way.

#include <QFile>

#include <memory>
#include <optional>
#include <string>

#include "app/gui/control_panel.h"
#include "app/gui/fault_box.h"
#include "app/gui/view_window.h"
#include "app/jobs/file_opening.h"
#include "app/panel/picture_recipe.h"

struct TReadRecipe {
    TOpenedFile Opened;
};

void TControl_Panel::OpenRecipe(QWidget* Parent, const QString& Path, bool ThenStart)
{
    ReadFile(Parent, Path, TFileRole::Recipe, ThenStart);
}

void TControl_Panel::OpenData(QWidget* Parent, const QString& Path) { ReadFile(Parent, Path, TFileRole::Data, false); }

void TControl_Panel::OpenDropped(QWidget* Parent, const QString& Path)
{
    ReadFile(Parent, Path, TFileRole::Dropped, false);
}

void TControl_Panel::ReadFile(QWidget* parent, const QString& path, TFileRole role, bool thenStart)
{
    if (readingRecipe_) return; // one file at a time: the one being read is the one asked for first
    readingRecipe_ = true;
    recipeReading_.Run([this, parent, role, thenStart, name = QFile::encodeName(path).toStdString()] {
        const auto read = std::make_shared<TReadRecipe>(TReadRecipe{OpenFileAs(name, role)});
        QMetaObject::invokeMethod(
            this, [this, parent, thenStart, read] { TakeRecipe(parent, *read, thenStart); }, Qt::QueuedConnection);
    });
}

void TControl_Panel::TakeRecipe(QWidget* parent, const TReadRecipe& read, bool thenStart)
{
    readingRecipe_ = false;
    const TOpenedFile& opened = read.Opened;
    if (!opened.Problem.empty()) {
        ShowErrorBox(parent, opened.Problem);
        if (opened.AsData) emit DataOpened(false);
        else emit RecipeOpened(false);
        return;
    }
    if (opened.AsData) {
        view_->Menu.SetData(opened.Data, opened.DataFile);
        emit DataOpened(true);
        return;
    }
    SetTexts(opened.Recipe->Texts);
    view_->Menu.SetOptions(opened.Recipe->Drawing);
    SetNextGeneratorStart(opened.Recipe->GeneratorStart);
    // A drawing from data draws from the bytes its recipe carries, or from its file when that is the same.
    if (opened.Data) view_->Menu.SetData(opened.Data, opened.DataFile);
    else if (!opened.DataProblem.empty()) ShowErrorBox(parent, opened.DataProblem);
    emit RecipeOpened(true);
    if (thenStart) Plocha();
}

void TControl_Panel::OpenRecipeThroughDialog()
{
    const QString path =
        services_.Files.NameToRead(view_.get(), QStringLiteral("Open Recipe"), QStringLiteral("PNG pictures (*.png)"));
    if (!path.isEmpty()) OpenRecipe(view_.get(), path);
}

bool TControl_Panel::OpenRecipeOfArguments(const QStringList& Arguments)
{
    for (const QString& argument : Arguments) {
        if (argument.startsWith(QLatin1Char('-'))) continue;
        OpenRecipe(view_.get(), argument, true);
        return true;
    }
    return false;
}
