#pragma once
// Reads a PNG into an ARGB8888 surface (the renderer's texture format), scaled on the way when
// asked: a picture is never made at its own size when it is wanted at another, so a 2424x1616
// background read for a 1280x720 window ends as its scaled pixels, not 15.7 MB.
//
//   PngRows::Read r = PngRows::Load(file, 1280, 720);   // 0 x 0: its own size
//   if (r.surface) ... else Log(r.error);
//   std::string why = PngRows::Save(surface, "/tmp/frame.png");   // screenshots
//
// Two readers, one result. 8-bit RGB and RGBA pictures, not interlaced (every picture of the
// game), are read directly: the file's compressed data inflated at once with libdeflate into
// the end of the block that becomes the picture's pixels, then unfiltered and converted a row
// at a time into its start (one block of the filtered rows' size or the picture's, whichever
// is larger, cut to the picture's when done). Everything else, and any file the
// direct reader finds the least fault in, is read with libpng a row at a time (a few rows
// held), so errors are libpng's and the pixels are the same bits either way.
//
// Every PNG kind comes out as 8-bit ARGB: palettes (with or without transparency), grey,
// grey with alpha, 16-bit (the low byte dropped), RGB (alpha 255). Scaling down is by area
// averaging (each output pixel the mean of the source pixels it covers, alpha as it is),
// scaling up is linear (ScaleLinear), both as the rows come; a size larger on one side and
// smaller on the other is made by the caller from the own-size picture. Interlaced pictures
// are read whole at their own size and then scaled.
//
// Parts: a picture made at a size may be kept only in part (what a window shows of a background
// larger than the window): the surface then holds that part of the picture at that size, the
// same pixels as the whole one has there, and the rows and columns outside it are not made.

#include <SDL2/SDL.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine::sdl::PngRows {

// Columns [x, x + width) and rows [y, y + height) of a picture made at some size; empty (a width
// or height of 0): all of it.
struct Part {
    int x = 0, y = 0, width = 0, height = 0;
    bool whole() const { return width <= 0 || height <= 0; }
    // Whether this part holds all of other (a whole part holds everything).
    bool Holds(const Part& other) const {
        return whole() ||
               (!other.whole() && x <= other.x && y <= other.y &&
                x + width >= other.x + other.width && y + height >= other.y + other.height);
    }
    auto operator<=>(const Part&) const = default;
};

// part within a picture of width x height: cut to it; whole when nothing of it is left or it
// is all of it.
Part Within(Part part, int width, int height);
// The rows and columns part keeps of a picture of width x height (Within it): all of them when
// it is whole.
Part PartOf(Part part, int width, int height);

struct Read {
    SDL_Surface* surface = nullptr;  // owned by the caller; nullptr: see error
    bool opaque = false;             // every alpha 255
    int width = 0, height = 0;       // the file's own size
    std::string error;
};

// Reads file; with width x height no larger than its own size on either side, or no smaller on
// either side (and not both 0), scaled to that size as its rows are read (averaged down, or
// linearly up from two rows at a time), and then only part of it (see Within) when a part is
// given. A size larger on one side and smaller on the other gives the whole picture at its own
// size (MakesAt).
Read Load(const std::string& file, int width = 0, int height = 0, Part part = {});
// Whether Load makes a picture of sw x sh at width x height itself.
bool MakesAt(int sw, int sh, int width, int height);

// The two readers behind Load, for tests and benchmarks that compare them. LoadWithLibpng
// reads every kind with libpng; LoadDirect gives nothing for a file the direct reader leaves
// to libpng (another kind, any fault, a size refused).
Read LoadWithLibpng(const std::string& file, int width = 0, int height = 0, Part part = {});
std::optional<Read> LoadDirect(const std::string& file, int width = 0, int height = 0,
                               Part part = {});

// An ARGB8888 surface scaled linearly (each output pixel sampled between the four source
// pixels around its centre, alpha as it is) to width x height, or the part of that: a new
// ARGB8888 surface of the part's size, nullptr when it cannot be made. For sizes larger than
// the source's, where area averaging does not apply.
SDL_Surface* ScaleLinear(SDL_Surface* argb, int width, int height, Part part = {});

// Writes an ARGB8888 surface as an 8-bit RGBA PNG. "" when written, else why not (the
// file is then removed, never left half written).
std::string Save(SDL_Surface* argb, const std::string& file);

// What ARGB8888 rows of a picture are fed into, top to bottom, to make it at another size.
class RowScaler {
public:
    virtual ~RowScaler() = default;
    virtual void Feed(const uint32_t* row) = 0;

protected:
    // Rows of a sourceWidth x sourceHeight picture made into part (within width x height) of
    // it scaled to width x height, held by out.
    RowScaler(int sourceWidth, int sourceHeight, int width, int height, Part part,
              SDL_Surface* out);
    int _sw, _sh, _dw, _dh;
    Part _part;  // within _dw x _dh, never empty
    SDL_Surface* _out;
    // The output row being made (of the whole size or of the part, as each scaler counts), and
    // the next source row.
    int _y = 0, _sourceY = 0;
};

// Area averaging of ARGB8888 rows fed top to bottom into an ARGB8888 surface of a size no
// larger than the source on either side, or of a part of such a size: out is the part's size,
// and only the source pixels that fall in it are summed.
class AreaScaler : public RowScaler {
public:
    AreaScaler(int sourceWidth, int sourceHeight, SDL_Surface* out);
    // out holds part (within width x height) of the picture scaled to width x height.
    AreaScaler(int sourceWidth, int sourceHeight, int width, int height, Part part,
               SDL_Surface* out);
    void Feed(const uint32_t* row) override;

private:
    void Emit(int y);
    bool Needed(int y) const { return y >= _part.y && y < _part.y + _part.height; }
    int _from = 0, _to = 0;  // the source columns that fall in the part
    struct Share {
        int x;
        uint32_t first, second;  // weights for output x and x + 1 (sum: the output width)
    };
    std::vector<Share> _columns;
    std::vector<uint32_t> _row;  // the source row summed across, per output pixel and channel
    std::vector<uint64_t> _now, _next;  // output rows y and y + 1 being summed down
};

// Linear scaling (ScaleLinear) of ARGB8888 rows fed top to bottom into part (within width x
// height) of a picture at least as large as the source on both sides: each output row is made
// as soon as the two source rows around its centre are in, so only two rows are held.
class LinearScaler : public RowScaler {
public:
    LinearScaler(int sourceWidth, int sourceHeight, int width, int height, Part part,
                 SDL_Surface* out);
    void Feed(const uint32_t* row) override;
    // How many of the rows [from, from + count) of a picture of height are made once source
    // row k is fed, counted on from before (those made after an earlier row).
    static int MadeAfter(int k, int sourceHeight, int height, int from, int count, int before);

private:
    // Where output pixel i's centre falls between source pixels: the one at or before it, the
    // next, and the next one's weight in 256ths (edges held by the outermost pixels).
    struct Tap {
        int at, next;
        uint32_t weight;
    };
    static Tap TapAt(int i, int source, int made);
    std::vector<Tap> _columns;
    // Source rows _sourceY - 2 and _sourceY - 1 interpolated across, 16 bits a channel.
    std::vector<uint16_t> _previous, _last;
};

}  // namespace engine::sdl::PngRows
