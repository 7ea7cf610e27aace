#include "cp1252.h"

#include <QStringDecoder>

QString desde1252(QByteArrayView bytes)
{
    QStringDecoder decoder("windows-1252");
    Q_ASSERT(decoder.isValid());
    return decoder.decode(bytes);
}
