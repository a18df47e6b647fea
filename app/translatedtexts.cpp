#include "app/translatedtexts.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <string>

QString TranslatedText(const char* context, std::string_view text) {
    const std::string source(text);
    return QCoreApplication::translate(context, source.c_str());
}

QString TranslatedList(const char* context, const std::vector<std::string_view>& texts) {
    QStringList translated;
    for (const std::string_view text : texts) {
        translated.append(TranslatedText(context, text));
    }
    return translated.join(QStringLiteral(", "));
}

// The template is filled as bytes, as quorvel-cli fills it, so that a name that is not
// valid UTF-8 comes through as the rest of the window shows it.
QString TranslatedMessage(const TTextMessage& message) {
    QStringList lines;
    for (const TTextMessage::TLine& line : message.Lines()) {
        const std::string lineTemplate =
            QFile::encodeName(QCoreApplication::translate(TextMessageContext, line.Template))
                .toStdString();
        lines.append(QFile::decodeName(
            QByteArray::fromStdString(FilledTemplate(lineTemplate, line.Arguments))));
    }
    return lines.join(QLatin1Char('\n'));
}
