#pragma once

// The benchmarks' reading of the process's own memory.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

// A line of /proc/self/status, in MiB ("VmRSS", "VmHWM"); 0 where there is none.
inline double memoria(const char *campo)
{
    QFile estado(QStringLiteral("/proc/self/status"));
    if (!estado.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray prefijo = QByteArray(campo) + ':';
    for (const QByteArray &linea : estado.readAll().split('\n')) {
        if (linea.startsWith(prefijo))
            return linea.mid(prefijo.size()).trimmed().split(' ').value(0).toDouble() / 1024;
    }
    return 0;
}
