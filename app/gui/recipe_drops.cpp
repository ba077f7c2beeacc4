#include "app/gui/recipe_drops.h"

#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include <utility>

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
    TRecipeDrops(QObject* parent, std::function<void(QWidget*, const QString&)> open)
        : QObject(parent), open_(std::move(open))
    {}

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
            QTimer::singleShot(0, window, [open = open_, window, path] { open(window, path); });
            return true;
        }
        default: return false;
        }
    }

private:
    std::function<void(QWidget*, const QString&)> open_;
};

} // namespace

void AcceptRecipeDrops(QWidget* window, std::function<void(QWidget* window, const QString& path)> Open)
{
    auto* drops = new TRecipeDrops(window, std::move(Open));
    window->setAcceptDrops(true);
    window->installEventFilter(drops);
    for (QLineEdit* edit : window->findChildren<QLineEdit*>()) edit->installEventFilter(drops);
}
