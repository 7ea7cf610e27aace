#pragma once

#include <QByteArrayView>
#include <QString>

// The catalogue files are written in Windows code page 1252.
QString desde1252(QByteArrayView bytes);
