/*
 * Lets many names be edited as lines of text, with the old names in a read-only box beside the new
 * ones. Line i of either box belongs to FEditable[i], which keeps the row and the preview first
 * shown; names that would break this pairing are left out and listed in a label. On OK, accept has
 * ReadEditedNames read the text: an error is shown and the dialog stays open, otherwise the lines
 * that differ from their previews become FEdits.
 */
#include "app/editnamesdialog.h"

#include "app/messageboxes.h"
#include "app/translatedtexts.h"
#include "renamer/editednames.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStringList>
#include <QTextBlock>
#include <algorithm>

namespace {

constexpr int DialogWidth = 640;
constexpr int DialogHeight = 420;

QString Shown(const std::string& name) {
    return QFile::decodeName(QByteArray::fromStdString(name));
}

std::string Bytes(const QString& text) {
    return QFile::encodeName(text).toStdString();
}

// Every character a text box takes for the end of a line.
bool HoldsLineBreak(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::LineSeparator ||
               c == QChar::ParagraphSeparator;
    });
}

// A name with its line breaks drawn as such, to be named on one line.
QString OnOneLine(QString name) {
    for (const QChar lineBreak : {QChar(QLatin1Char('\n')), QChar(QLatin1Char('\r')),
                                  QChar(QChar::LineSeparator), QChar(QChar::ParagraphSeparator)}) {
        name.replace(lineBreak, QChar(0x21B5));
    }
    return name;
}

QPlainTextEdit* NewNamesBox(const QStringList& lines, QWidget* parent) {
    auto* box = new QPlainTextEdit(parent);
    box->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The newline stands between names and not after the last, so three names make exactly three
    // lines.
    box->setPlainText(lines.join(QLatin1Char('\n')));
    return box;
}

} // namespace

TEditNamesDialog::TEditNamesDialog(const std::vector<TNameToEdit>& names, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("EditNamesDialog"));
    setWindowTitle(tr("Edit Names as Text"));
    QStringList oldNames;
    QStringList newNames;
    QStringList leftOut;
    for (const TNameToEdit& name : names) {
        const QString shownName = Shown(name.Name);
        const QString shownPreview = Shown(name.Preview);
        // A break in either text would shift the later lines of its box away from their entries,
        // so the preview is tested as well as the name.
        if (HoldsLineBreak(shownName) || HoldsLineBreak(shownPreview)) {
            leftOut.append(OnOneLine(shownName));
            continue;
        }
        // The preview is stored after a round trip through text, the same way accept reads it
        // back. Bytes that do not survive the conversion would otherwise make an untouched line
        // count as edited.
        FEditable.push_back({name.Row, Bytes(shownPreview)});
        oldNames.append(shownName);
        newNames.append(shownPreview);
    }
    edOldNames = NewNamesBox(oldNames, this);
    edOldNames->setReadOnly(true);
    edNewNames = NewNamesBox(newNames, this);
    // Comes after both boxes exist, as it lays them out and makes them the buddies of their
    // labels.
    CreateControls(leftOut);
    TieScrolling();
    resize(DialogWidth, DialogHeight);
    edNewNames->setFocus();
}

void TEditNamesDialog::CreateControls(const QStringList& leftOut) {
    // The names cannot be changed here: their box is drawn as a read-only one.
    QPalette readOnly = edOldNames->palette();
    readOnly.setBrush(QPalette::Base, readOnly.brush(QPalette::Window));
    edOldNames->setPalette(readOnly);
    LblLeftOut = new QLabel(this);
    LblLeftOut->setWordWrap(true);
    // A file name may look like markup, which the label's automatic detection would draw as
    // formatted text.
    LblLeftOut->setTextFormat(Qt::PlainText);
    LblLeftOut->setEnabled(false);
    LblLeftOut->setText(
        tr("Left as they are, as their names hold a line break: %1").arg(leftOut.join(", ")));
    LblLeftOut->setVisible(!leftOut.isEmpty());
    ButtonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(ButtonBox, &QDialogButtonBox::accepted, this, &TEditNamesDialog::accept);
    connect(ButtonBox, &QDialogButtonBox::rejected, this, &TEditNamesDialog::reject);

    auto* oldLabel = new QLabel(tr("&Names:"), this);
    oldLabel->setBuddy(edOldNames);
    auto* newLabel = new QLabel(tr("Ne&w names, one a line:"), this);
    newLabel->setBuddy(edNewNames);
    auto* layout = new QGridLayout(this);
    layout->addWidget(oldLabel, 0, 0);
    layout->addWidget(newLabel, 0, 1);
    layout->addWidget(edOldNames, 1, 0);
    layout->addWidget(edNewNames, 1, 1);
    layout->addWidget(LblLeftOut, 2, 0, 1, 2);
    layout->addWidget(ButtonBox, 3, 0, 1, 2);

    edOldNames->setObjectName(QStringLiteral("edOldNames"));
    edNewNames->setObjectName(QStringLiteral("edNewNames"));
    LblLeftOut->setObjectName(QStringLiteral("LblLeftOut"));
    ButtonBox->setObjectName(QStringLiteral("ButtonBox"));
}

// Scrolling either box scrolls the other, so that each new name stays beside its name.
void TEditNamesDialog::TieScrolling() {
    QScrollBar* left = edOldNames->verticalScrollBar();
    QScrollBar* right = edNewNames->verticalScrollBar();
    // The two connections do not call each other forever: setValue emits valueChanged only when
    // the value changes, so the exchange ends once a bar already holds the value sent to it.
    connect(left, &QScrollBar::valueChanged, right, &QScrollBar::setValue);
    connect(right, &QScrollBar::valueChanged, left, &QScrollBar::setValue);
}

void TEditNamesDialog::accept() {
    // The number of entries goes along with the text because the loop below pairs names with
    // entries by position.
    const TEditedNames edited = ReadEditedNames(Bytes(edNewNames->toPlainText()), FEditable.size());
    if (!edited.Error.Empty()) {
        TMessageBoxes::Show(this, {.Icon = QMessageBox::Warning,
                                   .Caption = windowTitle(),
                                   .Text = TranslatedMessage(edited.Error),
                                   .Buttons = QMessageBox::Ok});
        PutCursorOnLine(edited.ErrorLine);
        // QDialog::accept is not reached, so the dialog stays open with the typed text in place.
        return;
    }
    // Edits of an earlier acceptance are dropped, so that none is reported twice.
    FEdits.clear();
    for (std::size_t i = 0; i < FEditable.size(); ++i) {
        // With previews a, b, c and lines a, x, c, the only edit is x for the second entry's row.
        if (edited.Names[i] != FEditable[i].ShownPreview) {
            FEdits.push_back({FEditable[i].Row, edited.Names[i]});
        }
    }
    QDialog::accept();
}

// Line 1 is the first; a line past the text puts the cursor at its end.
void TEditNamesDialog::PutCursorOnLine(std::size_t line) {
    // Zero names no line, so the cursor and the focus stay where they are.
    if (line == 0) {
        return;
    }
    QTextCursor cursor = edNewNames->textCursor();
    const QTextBlock block = edNewNames->document()->findBlockByNumber(static_cast<int>(line) - 1);
    if (block.isValid()) {
        cursor.setPosition(block.position());
    } else {
        cursor.movePosition(QTextCursor::End);
    }
    edNewNames->setTextCursor(cursor);
    edNewNames->setFocus();
}
