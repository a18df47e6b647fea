#pragma once

#include "renamer/renamerobserver.h"

#include <QDialog>
#include <cstddef>
#include <string>
#include <vector>

class QDialogButtonBox;
class QLabel;
class QPlainTextEdit;

// An entry offered to be renamed as text: its row, its name and its current Preview.
struct TNameToEdit {
    std::size_t Row = 0;
    std::string Name;
    std::string Preview;
};

// "Edit Names as Text...": the entries' names read-only on the left and their new names as
// editable lines on the right, line beside line in a fixed-pitch font, the two scrolled
// together. Line N of the new names belongs to the entry on line N of the names. An entry
// whose name or Preview holds a line break would take more than one line: it is left out
// of both and named greyed below them, and keeps its Preview. OK refuses text of another
// number of lines, an empty line or a line holding "/", saying so and putting the cursor
// on the line; otherwise it keeps, as edits by hand, the lines that differ from their
// entries' Previews.
class TEditNamesDialog : public QDialog {
    Q_OBJECT

public:
    TEditNamesDialog(const std::vector<TNameToEdit>& names, QWidget* parent);

    // After OK: the new names that differ from their Previews, by row.
    const std::vector<THandEdit>& Edits() const { return FEdits; }

    void accept() override;

private:
    void CreateControls(const QStringList& leftOut);
    void TieScrolling();
    void PutCursorOnLine(std::size_t line);

    // The entries of the lines, in order, with their Previews as the editor gives them
    // back, so that a line left as it was is no edit even where a name is not valid text.
    struct TEditableName {
        std::size_t Row = 0;
        std::string ShownPreview;
    };
    std::vector<TEditableName> FEditable;
    std::vector<THandEdit> FEdits;

    QPlainTextEdit* edOldNames = nullptr;
    QPlainTextEdit* edNewNames = nullptr;
    QLabel* LblLeftOut = nullptr;
    QDialogButtonBox* ButtonBox = nullptr;
};
