#pragma once

#include <QObject>
#include <vector>

class QTableView;

// Sizes a list's columns as its width changes: each column has a width at the list's width
// when the stretch was made (its designed width), and the width beyond that is shared
// equally among the stretching columns, the first of them taking an odd pixel. A list never
// narrower than that keeps the columns at their base widths. A column that the user drags
// keeps its new width at the list's width of the moment; its base width becomes the new
// width less its share.
class TColumnStretch : public QObject {
    Q_OBJECT

public:
    // The base widths are the columns' widths now.
    TColumnStretch(QTableView* view, std::vector<int> stretching);

    // The columns' widths at the designed list width, one for every column.
    const std::vector<int>& BaseWidths() const { return FBaseWidths; }
    // Takes the widths (one for every column, each positive; other lists are ignored) and
    // sizes the columns by them.
    void SetBaseWidths(const std::vector<int>& widths);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int Share(int column) const;
    void SizeColumns();
    void ColumnDragged(int column, int newWidth);

    QTableView* FView;
    int FDesignedWidth;
    std::vector<int> FStretching;
    std::vector<int> FBaseWidths;
    // True while the columns are sized here, so that their resizes are not taken for drags.
    bool FSizing = false;
};
