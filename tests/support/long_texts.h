#pragma once

#include <QRandomGenerator>
#include <QString>

namespace vorlen::test {

// `length` letters of made-up words, unlike any this has made before in the process: a long text
// no other shares and nothing measured yet, as a server's message or news body may be.
inline QString freshWords(qsizetype length) {
    static quint32 made = 0;
    QRandomGenerator random(++made);
    QString text;
    text.reserve(length + 12);
    while (text.size() < length) {
        for (int letters = random.bounded(2, 11); letters > 0; --letters)
            text += QChar(u'a' + random.bounded(26));
        text += u' ';
    }
    text.truncate(length);
    return text;
}

}  // namespace vorlen::test
