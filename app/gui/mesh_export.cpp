/*
 * Exports a recipe's surface to a mesh file in the background, one export at a time. AskAndStart
 * collects the name and the thickness, then Start passes Run the work, a function for the progress
 * text and one for the failure box. The menu item is disabled while an export runs.
 */
#include "app/gui/mesh_export.h"

#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>

#include "app/jobs/mesh_export_job.h"
#include "base/shown_text.h"

TMeshExport::TMeshExport(QWidget* Window, QAction* Item, const TFileQuestions& Files)
    : TBackgroundSaving(Window, QStringLiteral("Export mesh")), item_(Item), files_(Files)
{
    connect(this, &TBackgroundSaving::Ended, this, [this] { item_->setEnabled(true); });
}

void TMeshExport::AskAndStart(const TRecipe& Recipe)
{
    // Checked before the dialogs, so that the user doesn't answer them for an export Start would
    // turn down.
    if (Running()) return;
    const QString path = AskNameToWrite(files_, window_, QStringLiteral("Export Mesh"),
                                        QStringLiteral("Meshes (*.stl *.obj *.ply)"), ".stl");
    if (path.isEmpty()) return;
    bool given = false;
    const double thickness =
        QInputDialog::getDouble(window_, QStringLiteral("Export Mesh"),
                                QStringLiteral("Solid thickness below the lowest point (0: the surface alone):"),
                                Recipe.Mesh.SolidThickness, 0.0, 1e300, 6, &given);
    // The flag is needed because getDouble returns a number even on Cancel, and 0 is a valid
    // thickness.
    if (!given) return;
    TRecipe recipe = Recipe;
    recipe.Mesh.SolidThickness = thickness;
    // The name as the file system's bytes, as velmora --mesh takes it.
    Start(recipe, QFile::encodeName(path).toStdString());
}

void TMeshExport::Start(const TRecipe& Recipe, const std::string& Path)
{
    if (Running()) return;
    const QString name = QFileInfo(QFile::decodeName(Path.c_str())).fileName();
    const bool begun = Run(
        MeshExportWork(Recipe, Path),
        [name](int64_t done, int64_t planned) {
            return planned > 0 ? QStringLiteral("Writing %1: row %2 of %3…").arg(name).arg(done).arg(planned)
                               : QStringLiteral("Writing %1…").arg(name);
        },
        [Path](QWidget* window, const TSaveOutcome& outcome) {
            QMessageBox::critical(
                window, QStringLiteral("Error"),
                QStringLiteral("Cannot export the mesh to %1: %2")
                    .arg(QString::fromStdString(ShownText(Path)), QString::fromStdString(ShownText(outcome.Problem))));
        });
    // Ended enables the item again, so it is disabled only when a run has begun.
    if (begun) item_->setEnabled(false);
}
