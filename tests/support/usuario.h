#pragma once

// Runs the test function being run again, in a copy of the test program, as
// an unprivileged user, when the tests run as root (as CI runs them): root
// reads every file whatever its permissions, so that a case about a file
// that may not be read needs another user. Header only, for any test.
//
//     if (comoOtroUsuario())
//         return; // the copy ran the case, and passed
//     ... the case, as a user who is not root ...
//
// The copy makes its own temporary folders under /tmp; the test program's
// folder must be one the user nobody may enter (a build folder of mode
// 0755, as CMake makes it).

#include <QCoreApplication>
#include <QProcess>
#include <QTest>

#include <cstdio>

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

// False when this process is not root: the caller runs the case itself.
// Else runs it as nobody and fails the process if the copy fails.
inline bool comoOtroUsuario()
{
    if (::geteuid() != 0)
        return false;
    QString caso = QString::fromLatin1(QTest::currentTestFunction());
    if (const char *fila = QTest::currentDataTag())
        caso += u':' + QString::fromLatin1(fila);
    const passwd *nadie = ::getpwnam("nobody");
    if (!nadie)
        qFatal("there is no user nobody to run %s as", qPrintable(caso));
    const uid_t uid = nadie->pw_uid;
    const gid_t gid = nadie->pw_gid;
    QProcess copia;
    copia.setProgram(QCoreApplication::applicationFilePath());
    copia.setArguments({caso});
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("TMPDIR"), QStringLiteral("/tmp"));
    entorno.insert(QStringLiteral("HOME"), QStringLiteral("/tmp"));
    copia.setProcessEnvironment(entorno);
    copia.setProcessChannelMode(QProcess::MergedChannels);
    copia.setChildProcessModifier([uid, gid] {
        if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)
            ::_exit(126);
    });
    copia.start();
    if (!copia.waitForFinished(100000))
        qFatal("%s as nobody did not end", qPrintable(caso));
    const QByteArray salida = copia.readAll();
    if (copia.exitStatus() != QProcess::NormalExit || copia.exitCode() != 0) {
        std::fputs(salida.constData(), stderr);
        qFatal("%s as nobody failed (exit code %d; can nobody run %s?)", qPrintable(caso), copia.exitCode(),
               qPrintable(copia.program()));
    }
    return true;
}
