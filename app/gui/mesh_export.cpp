/*
 * Asks for a mesh file and thickness, then has a worker thread write the mesh while the window
 * keeps answering. Start marks the export as running and disables the menu item; the worker posts
 * its outcome back to the GUI thread, which undoes both and shows a box if nothing was written.
 */
#include "app/gui/mesh_export.h"

#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

#include "app/gui/mesh_export_job.h"
#include "app/image_io/picture_file.h"
#include "base/shown_text.h"

TMeshExport::TMeshExport(QWidget* Window, QAction* Item) : window_(Window), item_(Item) {}

void TMeshExport::AskAndStart(const TRecipe& Recipe)
{
    if (runs_) return;
    const QString path = QFileDialog::getSaveFileName(window_, QStringLiteral("Export Mesh"), QString(),
                                                      QStringLiteral("Meshes (*.stl *.obj *.ply)"));
    if (path.isEmpty()) return;
    bool given = false;
    const double thickness =
        QInputDialog::getDouble(window_, QStringLiteral("Export Mesh"),
                                QStringLiteral("Solid thickness below the lowest point (0: the surface alone):"),
                                Recipe.Mesh.SolidThickness, 0.0, 1e300, 6, &given);
    // The flag tells a cancelled dialog from an accepted one; the number cannot, since 0 is a
    // valid thickness.
    if (!given) return;
    TRecipe recipe = Recipe;
    recipe.Mesh.SolidThickness = thickness;
    // The name as the file system's bytes, as velmora --mesh takes it; a name typed without a suffix gets .stl.
    std::string name = QFile::encodeName(path).toStdString();
    if (FileSuffix(name).empty()) name += ".stl";
    Start(recipe, name);
}

void TMeshExport::Start(const TRecipe& Recipe, const std::string& Path)
{
    // Checked again because Start can be called directly, and the dialogs run event loops in which
    // another export may begin.
    if (runs_) return;
    runs_ = true;
    item_->setEnabled(false);
    // Recipe and Path are captured by value, as the caller's references may be gone before the
    // thread finishes.
    thread_.Run([this, Recipe, Path] {
        TMeshExportOutcome outcome;
        try {
            outcome = ExportMesh(Recipe, Path);
        } catch (const TDrawingCancelled&) {
            return; // the window is closing
        } catch (const std::exception& error) {
            outcome.Problem = error.what();
        }
        // Back on the GUI thread; the window waits for this thread before it goes.
        QMetaObject::invokeMethod(
            window_,
            [this, outcome, Path] {
                // Reset here and not in the worker, so that runs_ and the item change on the GUI
                // thread alone.
                runs_ = false;
                item_->setEnabled(true);
                if (!outcome.Written)
                    QMessageBox::critical(window_, QStringLiteral("Error"),
                                          QStringLiteral("Cannot export the mesh to %1: %2")
                                              .arg(QString::fromStdString(ShownText(Path)),
                                                   QString::fromStdString(ShownText(outcome.Problem))));
            },
            Qt::QueuedConnection);
    });
}
