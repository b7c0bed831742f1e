/*
 * Turns an SDL surface into PNG bytes held in a string, then hands the finished bytes to
 * OutputFile in one call. Write makes the folders, drops the alpha if asked, runs Encode and logs
 * what went wrong. Encode logs nothing itself and reports only through its result and the error
 * string.
 */
#include "engine/render/PngWriter.h"

#include <SDL_image.h>

#include <filesystem>
#include <memory>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/OutputFile.h"

namespace eng {

namespace {

// A bare name such as "shot.png" has an empty parent and needs no folder. Folders that already
// exist set no error either.
bool MakeParents(const std::string& path) {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (parent.empty()) return true;
    std::error_code ec;
    std::filesystem::create_directories(parent, ec);
    if (!ec) return true;
    Log::Error("renderer: can't create " + parent.string() + ": " + ec.message());
    return false;
}

}  // namespace

bool PngWriter::Encode(SDL_Surface* surface, std::string& out, std::string& error) {
    // An SDL_RWops that only appends to `out`.
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        error = SDL_GetError();
        return false;
    }
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &out;
    rw->size = [](SDL_RWops* ops) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::string*>(ops->hidden.unknown.data1)->size());
    };
    // Since data is only appended, the string's size is also the write position: after 8 bytes
    // both accepted forms answer 8.
    rw->seek = [](SDL_RWops* ops, Sint64 offset, int whence) -> Sint64 {
        const auto size =
            static_cast<Sint64>(static_cast<std::string*>(ops->hidden.unknown.data1)->size());
        // Only "where am I": the writer never goes back.
        if (offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END)) return size;
        return SDL_SetError("a PNG buffer can't seek");
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* ops, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(ops->hidden.unknown.data1)
            ->append(static_cast<const char*>(data), size * count);
        // Counted in items, not bytes, as SDL expects from a write.
        return count;
    };
    rw->close = [](SDL_RWops* ops) -> int {
        SDL_FreeRW(ops);
        return 0;
    };
    // The final 1 makes SDL_image close rw, which runs the close lambda and frees it, so rw must
    // not be used after this call.
    if (IMG_SavePNG_RW(surface, rw, 1) != 0) {
        error = IMG_GetError();
        return false;
    }
    return true;
}

bool PngWriter::Write(SDL_Surface* surface, const std::string& path, bool opaque) {
    if (!MakeParents(path)) return false;
    // Owns the converted copy until the return, because surface may point at it below. The
    // caller's surface is not freed.
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> rgb(nullptr, SDL_FreeSurface);
    if (opaque) {
        rgb.reset(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB24, 0));
        if (!rgb) {
            Log::Error("renderer: can't convert the frame for " + path + ": " + SDL_GetError());
            return false;
        }
        surface = rgb.get();
    }
    std::string png;
    std::string error;
    // If encoding fails, png may hold a partial image; the && keeps it from reaching the disk.
    const bool ok = Encode(surface, png, error) && OutputFile::WriteWhole(path, png, error);
    if (!ok) Log::Error("renderer: can't save " + path + ": " + error);
    return ok;
}

}  // namespace eng
