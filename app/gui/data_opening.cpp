/*
 * Loads a data file and hands its grid to the view's menu. The three functions are layers: the
 * dialog supplies a path, OpenData adds the error box, and OpenDataQuietly does the loading and
 * gives a failure back as text.
 */
#include "app/gui/data_opening.h"

#include <QFile>
#include <QFileDialog>

#include <string>

#include "app/gui/fault_box.h"
#include "app/gui/view_window.h"
#include "app/panel/data_source.h"

bool OpenDataQuietly(TDraw3DWindow& view, const QString& path, std::string& problem)
{
    TDataSource source;
    source.Path = QFile::encodeName(path).toStdString();
    std::shared_ptr<TDataGrid> grid;
    // A height map's z is value / maximum here: the windows have no z scale but the mesh's own.
    if (auto error = LoadDataSource(source, 1.0, grid)) {
        problem = *error;
        return false;
    }
    // Reached only after a successful load, so a failed one never touches the data the menu holds.
    view.Menu.SetData(std::move(grid), source);
    return true;
}

bool OpenData(TDraw3DWindow& view, QWidget* parent, const QString& path)
{
    std::string problem;
    if (OpenDataQuietly(view, path, problem)) return true;
    ShowErrorBox(parent, problem);
    return false;
}

void OpenDataThroughDialog(TDraw3DWindow& view)
{
    const QString path =
        QFileDialog::getOpenFileName(&view, QStringLiteral("Open Data"), QString(),
                                     QStringLiteral("Data (*.csv *.tsv *.txt *.dat *.png);;All files (*)"));
    if (!path.isEmpty()) OpenData(view, &view, path);
}
