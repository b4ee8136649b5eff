#include "ui/pictures/TurboJpeg.h"

#include <dlfcn.h>

namespace {

struct Loaded {
    TurboJpeg functions{};
    QString error;
};

template <typename Function>
bool take(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

Loaded load() {
    Loaded loaded;
    // The runtime package's name for it: the development link libturbojpeg.so need not be there.
    void* library = dlopen("libturbojpeg.so.0", RTLD_NOW | RTLD_LOCAL);
    TurboJpeg& f = loaded.functions;
    if (library == nullptr || !take(library, "tjInitDecompress", f.initDecompress) ||
        !take(library, "tjDestroy", f.destroy) || !take(library, "tjGetErrorStr2", f.errorText) ||
        !take(library, "tjGetErrorCode", f.errorCode) || !take(library, "tjDecompressHeader3", f.decompressHeader) ||
        !take(library, "tjDecompress2", f.decompress))
        loaded.error = QStringLiteral("JPEG pictures cannot be read here (%1)").arg(QString::fromLocal8Bit(dlerror()));
    return loaded;
}

}  // namespace

const TurboJpeg* turboJpeg(QString& error) {
    static const Loaded loaded = load();
    if (!loaded.error.isEmpty()) {
        error = loaded.error;
        return nullptr;
    }
    return &loaded.functions;
}
