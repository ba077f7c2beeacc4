#include "app/gui/recipe_opening.h"

#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include <string>

#include "app/panel/picture_recipe.h"
#include "app/gui/control_panel.h"
#include "app/gui/data_opening.h"
#include "app/panel/data_source.h"
#include "app/gui/fault_box.h"
#include "app/gui/view_window.h"

namespace {

// The first local file among the dropped URLs, or empty.
QString DroppedFile(const QMimeData* data)
{
    if (!data || !data->hasUrls()) return {};
    // Only the first URL counts; further files in the same drop are ignored.
    const QList<QUrl> urls = data->urls();
    return !urls.isEmpty() && urls.first().isLocalFile() ? urls.first().toLocalFile() : QString();
}

// A picture with a recipe opens as a recipe, any other file as data if it is data; what is neither is named as a
// recipe's problem when the name says it is a PNG picture, else as the data's.
void OpenDropped(TControl_Panel& panel, TDraw3DWindow& view, QWidget* window, const QString& path)
{
    std::string problem;
    if (ReadPictureRecipe(QFile::encodeName(path).toStdString(), problem)) {
        OpenRecipe(panel, view, window, path);
        return;
    }
    std::string dataProblem;
    if (OpenDataQuietly(view, path, dataProblem)) return;
    if (path.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive)) OpenRecipe(panel, view, window, path);
    else ShowErrorBox(window, dataProblem);
}

// Takes drops of files before the edits would take their names as text.
class TRecipeDrops : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDragMoveEvent*>(event);
            if (DroppedFile(drag->mimeData()).isEmpty()) return false;
            drag->acceptProposedAction();
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            const QString path = DroppedFile(drop->mimeData());
            if (path.isEmpty()) return false;
            drop->acceptProposedAction();
            // The program that the file came from waits for the drop to end; a box must not keep it waiting.
            QWidget* window = static_cast<QWidget*>(watched)->window();
            QTimer::singleShot(0, window, [window, path] {
                if (Control_Panel && Draw3D) OpenDropped(*Control_Panel, *Draw3D, window, path);
            });
            return true;
        }
        default: return false;
        }
    }
};

} // namespace

bool OpenRecipe(TControl_Panel& panel, TDraw3DWindow& view, QWidget* parent, const QString& path)
{
    std::string problem;
    const std::optional<TRecipe> recipe = ReadPictureRecipe(QFile::encodeName(path).toStdString(), problem);
    if (!recipe) {
        ShowErrorBox(parent, problem);
        return false;
    }
    panel.SetTexts(recipe->Texts);
    view.Menu.SetOptions(recipe->Drawing);
    panel.SetNextGeneratorStart(recipe->GeneratorStart);
    // A drawing from data draws from the bytes its recipe carries, or from its file when that is the same.
    if (!recipe->DataFile.Path.empty()) {
        TDataSource source = recipe->DataFile;
        std::shared_ptr<TDataGrid> grid;
        if (const auto problem = LoadDataSource(source, 1.0, grid)) ShowErrorBox(parent, *problem);
        else view.Menu.SetData(std::move(grid), source);
    }
    return true;
}

void OpenRecipeThroughDialog(TControl_Panel& panel, TDraw3DWindow& view)
{
    const QString path = QFileDialog::getOpenFileName(&view, QStringLiteral("Open Recipe"), QString(),
                                                      QStringLiteral("PNG pictures (*.png)"));
    if (!path.isEmpty()) OpenRecipe(panel, view, &view, path);
}

bool OpenRecipeOfArguments(TControl_Panel& panel, TDraw3DWindow& view, const QStringList& arguments)
{
    for (const QString& argument : arguments) {
        // Options are skipped and the first other argument decides: of "-x", "a.png" and "b.png",
        // only a.png is tried, even when it fails.
        if (argument.startsWith(QLatin1Char('-'))) continue;
        if (!OpenRecipe(panel, view, &view, argument)) return false;
        panel.Plocha();
        return true;
    }
    return false;
}

void AcceptRecipeDrops(QWidget* window)
{
    auto* drops = new TRecipeDrops(window);
    window->setAcceptDrops(true);
    window->installEventFilter(drops);
    // The edits are looked up once, here: one added to the window later would not have the filter.
    // The filter itself is the window's child and goes with it.
    for (QLineEdit* edit : window->findChildren<QLineEdit*>()) edit->installEventFilter(drops);
}
