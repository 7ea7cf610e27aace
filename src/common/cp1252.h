#pragma once

#include <QByteArrayView>
#include <QString>

#include <array>

// The catalogue files are written in Windows code page 1252.
QString desde1252(QByteArrayView bytes);

// The same for a file read piece by piece: one byte is one character, so each
// piece is decoded on its own, through a table made once by the decoder of
// desde1252.
class Decodificador1252
{
public:
    Decodificador1252();
    QString operator()(QByteArrayView bytes) const;

private:
    std::array<char16_t, 256> m_tabla;
};
