#include "app/gui/mesh_export.h"

#include <QFile>
#include <QInputDialog>
#include <QMessageBox>

#include "app/gui/mesh_export_job.h"
#include "base/shown_text.h"

TMeshExport::TMeshExport(QWidget* Window, QAction* Item, const TFileQuestions& Files)
    : window_(Window), item_(Item), files_(Files)
{
}

void TMeshExport::AskAndStart(const TRecipe& Recipe)
{
    if (runs_) return;
    const QString path = AskNameToWrite(files_, window_, QStringLiteral("Export Mesh"),
                                        QStringLiteral("Meshes (*.stl *.obj *.ply)"), ".stl");
    if (path.isEmpty()) return;
    bool given = false;
    const double thickness =
        QInputDialog::getDouble(window_, QStringLiteral("Export Mesh"),
                                QStringLiteral("Solid thickness below the lowest point (0: the surface alone):"),
                                Recipe.Mesh.SolidThickness, 0.0, 1e300, 6, &given);
    if (!given) return;
    TRecipe recipe = Recipe;
    recipe.Mesh.SolidThickness = thickness;
    // The name as the file system's bytes, as velmora --mesh takes it.
    Start(recipe, QFile::encodeName(path).toStdString());
}

void TMeshExport::Start(const TRecipe& Recipe, const std::string& Path)
{
    if (runs_) return;
    runs_ = true;
    item_->setEnabled(false);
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
