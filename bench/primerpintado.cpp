// Preloaded into a Qt Widgets program, ends it as soon as the first painted
// frame of a window has been handed to the platform: the program's start-up is
// then the whole life of its process, timed from outside.
//
// Widgets hand every painted frame to QBackingStore::flush(); this library
// defines that function, so that the dynamic linker binds the program's calls
// to it, forwards the call to Qt's own and then exits.
#include <QBackingStore>

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>

void QBackingStore::flush(const QRegion &region, QWindow *window, const QPoint &offset)
{
    using Flush = void (*)(QBackingStore *, const QRegion &, QWindow *, const QPoint &);
    static const auto qtFlush =
        reinterpret_cast<Flush>(dlsym(RTLD_NEXT, "_ZN13QBackingStore5flushERK7QRegionP7QWindowRK6QPoint"));
    if (!qtFlush) {
        std::fputs("primerpintado: no se encuentra QBackingStore::flush\n", stderr);
        _exit(3);
    }
    qtFlush(this, region, window, offset);
    _exit(0);
}
