#include "cp1252.h"

#include <QStringDecoder>

QString desde1252(QByteArrayView bytes)
{
    QStringDecoder decoder("windows-1252");
    Q_ASSERT(decoder.isValid());
    return decoder.decode(bytes);
}

Decodificador1252::Decodificador1252()
{
    for (int b = 0; b < 256; ++b) {
        const char byte = char(b);
        const QString c = desde1252(QByteArrayView(&byte, 1));
        m_tabla[b] = c.size() == 1 ? c[0].unicode() : char16_t(QChar::ReplacementCharacter);
    }
}

QString Decodificador1252::operator()(QByteArrayView bytes) const
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (char b : bytes)
        *out++ = QChar(m_tabla[uchar(b)]);
    return text;
}
