// Opening a picture's recipe in the windows: every edit of the panel, the check box and the drawing options are
// set from it, and the next drawing starts the generator at its value. The file is read on a thread of its own,
// so that a slow disk or a large file keeps no window waiting; the GUI thread takes what was read. The recipe's
// texts are edit texts like typed ones: Start reads them the same way.

#include <QFile>

#include <memory>
#include <optional>
#include <string>

#include "app/gui/control_panel.h"
#include "app/gui/fault_box.h"
#include "app/gui/view_window.h"
#include "app/panel/picture_recipe.h"

struct TReadRecipe {
    std::optional<TRecipe> Recipe;
    std::string Problem;
};

void TControl_Panel::OpenRecipe(QWidget* Parent, const QString& Path, bool ThenStart)
{
    if (readingRecipe_) return; // one file at a time: the one being read is the one asked for first
    readingRecipe_ = true;
    recipeReading_.Run([this, Parent, ThenStart, name = QFile::encodeName(Path).toStdString()] {
        const auto read = std::make_shared<TReadRecipe>();
        try {
            read->Recipe = ReadPictureRecipe(name, read->Problem);
        } catch (const std::exception& error) {
            read->Problem = error.what();
        }
        QMetaObject::invokeMethod(
            this, [this, Parent, ThenStart, read] { TakeRecipe(Parent, *read, ThenStart); }, Qt::QueuedConnection);
    });
}

void TControl_Panel::TakeRecipe(QWidget* parent, const TReadRecipe& read, bool thenStart)
{
    readingRecipe_ = false;
    if (!read.Recipe) {
        ShowErrorBox(parent, read.Problem);
        emit RecipeOpened(false);
        return;
    }
    SetTexts(read.Recipe->Texts);
    view_->Menu.SetOptions(read.Recipe->Drawing);
    SetNextGeneratorStart(read.Recipe->GeneratorStart);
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
