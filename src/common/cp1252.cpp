#include "cp1252.h"

#include <QStringDecoder>

QString desde1252(QByteArrayView bytes)
{
    QStringDecoder decoder("windows-1252");
    Q_ASSERT(decoder.isValid());
    return decoder.decode(bytes);
}

namespace {

// The character of every byte, from one decoding of all 256 of them.
std::array<char16_t, 256> tabla1252()
{
    QByteArray bytes(256, Qt::Uninitialized);
    for (int b = 0; b < 256; ++b)
        bytes[b] = char(b);
    const QString texto = desde1252(bytes);
    std::array<char16_t, 256> tabla;
    for (int b = 0; b < 256; ++b) {
        // Each byte is one character; a decoder that said otherwise would
        // get a replacement character in its place.
        tabla[b] = texto.size() == 256 ? texto[b].unicode() : char16_t(QChar::ReplacementCharacter);
    }
    return tabla;
}

} // namespace

Decodificador1252::Decodificador1252()
{
    static const std::array<char16_t, 256> tabla = tabla1252();
    m_tabla = tabla;
}

QString Decodificador1252::operator()(QByteArrayView bytes) const
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (char b : bytes)
        *out++ = QChar(m_tabla[uchar(b)]);
    return text;
}
