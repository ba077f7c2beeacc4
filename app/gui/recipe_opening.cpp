#include "app/gui/recipe_opening.h"

#include <QDropEvent>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include <string>

#include "app/panel/picture_recipe.h"
#include "app/gui/control_panel.h"
#include "app/gui/fault_box.h"
#include "app/gui/view_window.h"

namespace {

// The first local file among the dropped URLs, or empty.
QString DroppedFile(const QMimeData* data)
{
    if (!data || !data->hasUrls()) return {};
    const QList<QUrl> urls = data->urls();
    return !urls.isEmpty() && urls.first().isLocalFile() ? urls.first().toLocalFile() : QString();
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
                if (Control_Panel && Draw3D) OpenRecipe(*Control_Panel, *Draw3D, window, path);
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
    return true;
}

void OpenRecipeThroughDialog(TControl_Panel& panel, TDraw3DWindow& view)
{
    const QString path =
        view.Files.NameToRead(&view, QStringLiteral("Open Recipe"), QStringLiteral("PNG pictures (*.png)"));
    if (!path.isEmpty()) OpenRecipe(panel, view, &view, path);
}

bool OpenRecipeOfArguments(TControl_Panel& panel, TDraw3DWindow& view, const QStringList& arguments)
{
    for (const QString& argument : arguments) {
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
    for (QLineEdit* edit : window->findChildren<QLineEdit*>()) edit->installEventFilter(drops);
}
