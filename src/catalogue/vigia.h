#pragma once

#include "cargadores.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

// Watches a catalogue folder and its files, and says so once a while
// after the last change: an editor's save is several changes in a row.
//
// It survives the ways editors save. A file written in place is seen by its
// own watch. A file saved by writing a new one and renaming it over the old
// one, or removed and created again, loses its watch: the folder's watch sees
// it, and the file is watched again when the wait ends, or when a reload cuts
// the wait short. So is a file that appears after the start. Changes to other
// files of the folder are told apart by the watched files' state (inode,
// size, time), and do not count. Beside the five, it watches the further files
// it is told of (the shops' file), and says whether a change touched the
// five or only those. A folder that is removed is waited for in the
// nearest folder above it. A file that cannot be watched, being unreadable,
// is looked at every second until it can.
class VigiaCatalogo : public QObject
{
    Q_OBJECT
public:
    explicit VigiaCatalogo(QObject *parent = nullptr);

    // Watches carpeta from now on, without a change for what it holds now
    // (the watches are set as soon as the event loop runs again), with the
    // further files of the folder named in otros.
    void vigila(const QString &carpeta, const QStringList &otros = {});
    QString carpeta() const { return m_carpeta; }
    // The wait after the last change, 300 ms unless told.
    void setEspera(int ms) { m_espera.setInterval(ms); }
    // Drops a change that is waiting: a reload that reads the folder now
    // makes it moot. Every file that lost its watch meanwhile (a save by
    // rename or by removing and creating) is watched again at once, as the
    // end of the wait would have done, and a change from now on counts.
    void olvida();
    // A change is waiting for the wait to end.
    bool esperando() const { return m_espera.isActive(); }
    // The paths watched now: the folder (or the one above it while it is
    // missing) and the files.
    QStringList vigilados() const { return m_watcher.directories() + m_watcher.files(); }

signals:
    // One of the files watched changed, appeared or went, and nothing changed
    // for the wait since. familias: one of the five did; else only further files.
    void cambiado(bool familias);

private:
    struct Estado
    {
        bool existe = false;
        quint64 inodo = 0; // where the system gives one, else 0
        qint64 tamano = 0;
        qint64 tiempo = 0; // of the last change of the data, in nanoseconds
        qint64 estado = 0; // of the last change of the data or the attributes
        bool operator==(const Estado &) const = default;
    };
    using Estados = QList<Estado>; // the five files', then the further files'

    QStringList rutas() const;
    Estados estados() const;
    // Notes a change from the files' state before to now.
    void anota(const Estados &ahora);
    void carpetaCambiada();
    void ficheroCambiado(const QString &ruta);
    void finEspera();
    void vuelveAVigilar();

    QFileSystemWatcher m_watcher;
    QTimer m_espera;
    QTimer m_sondeo; // while a file cannot be watched (unreadable) or the folder is missing
    QString m_carpeta;
    QStringList m_otros;
    Estados m_estados;
    bool m_hayCambio = false;
    bool m_cambianFamilias = false; // the change waiting touched one of the five
};
