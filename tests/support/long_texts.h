#pragma once

#include <QRandomGenerator>
#include <QString>

namespace vorlen::test {

// `length` letters of made-up words, the same for the same `seed` and unlike another seed's: a
// long text no other shares, as a server's message or news body may be.
inline QString madeUpWords(quint32 seed, qsizetype length) {
    QRandomGenerator random(seed);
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
