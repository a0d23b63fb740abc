#include "platform/qt/png_writer.h"

#include <zlib.h>

#include <QFile>
#include <array>
#include <cstdint>
#include <vector>

namespace quill::qt {

namespace {

constexpr int kDeflateLevel = 3;  // about as fast as level 1 here, and smaller
constexpr std::size_t kChunkBytes = 1 << 16;
constexpr std::uint32_t kDotsPerMetre = 3780;  // 96 dots per inch

void PutBigEndian(std::vector<unsigned char>& out, std::uint32_t v) {
  out.push_back(static_cast<unsigned char>(v >> 24));
  out.push_back(static_cast<unsigned char>(v >> 16));
  out.push_back(static_cast<unsigned char>(v >> 8));
  out.push_back(static_cast<unsigned char>(v));
}

// Length, type, data and the CRC of type and data.
bool WriteChunk(QFile& file, const char (&type)[5], const unsigned char* data, std::size_t size) {
  std::vector<unsigned char> head;
  PutBigEndian(head, static_cast<std::uint32_t>(size));
  head.insert(head.end(), type, type + 4);
  uLong crc = crc32(0L, Z_NULL, 0);
  crc = crc32(crc, head.data() + 4, 4);
  if (size > 0) crc = crc32(crc, data, static_cast<uInt>(size));
  std::vector<unsigned char> tail;
  PutBigEndian(tail, static_cast<std::uint32_t>(crc));
  const auto put = [&file](const unsigned char* p, std::size_t n) {
    return n == 0 || file.write(reinterpret_cast<const char*>(p), static_cast<qint64>(n)) ==
                         static_cast<qint64>(n);
  };
  return put(head.data(), head.size()) && put(data, size) && put(tail.data(), tail.size());
}

// Deflates the rows into IDAT chunks as the output fills.
class KIdatWriter {
 public:
  explicit KIdatWriter(QFile& file) : file_(file), out_(kChunkBytes) {
    ok_ = deflateInit(&stream_, kDeflateLevel) == Z_OK;
  }
  ~KIdatWriter() { deflateEnd(&stream_); }
  KIdatWriter(const KIdatWriter&) = delete;
  KIdatWriter& operator=(const KIdatWriter&) = delete;

  bool Add(const unsigned char* data, std::size_t size) { return Deflate(data, size, Z_NO_FLUSH); }
  bool Finish() { return Deflate(nullptr, 0, Z_FINISH); }

 private:
  bool Deflate(const unsigned char* data, std::size_t size, int flush) {
    if (!ok_) return false;
    stream_.next_in = const_cast<Bytef*>(data);  // zlib's interface is not const-correct
    stream_.avail_in = static_cast<uInt>(size);
    for (;;) {
      stream_.next_out = out_.data() + used_;
      stream_.avail_out = static_cast<uInt>(out_.size() - used_);
      const int rc = deflate(&stream_, flush);
      if (rc == Z_STREAM_ERROR) return ok_ = false;
      used_ = out_.size() - stream_.avail_out;
      const bool full = used_ == out_.size();
      if (full || (flush == Z_FINISH && rc == Z_STREAM_END && used_ > 0)) {
        if (!WriteChunk(file_, "IDAT", out_.data(), used_)) return ok_ = false;
        used_ = 0;
      }
      if (flush == Z_FINISH ? rc == Z_STREAM_END : (stream_.avail_in == 0 && !full)) return true;
    }
  }

  QFile& file_;
  z_stream stream_{};
  std::vector<unsigned char> out_;
  std::size_t used_ = 0;
  bool ok_ = false;
};

}  // namespace

bool WritePng(const QImage& image, const QString& path) {
  if (image.isNull()) return false;
  const QImage rgb =
      image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
  const auto w = static_cast<std::uint32_t>(rgb.width());
  const auto h = static_cast<std::uint32_t>(rgb.height());
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;

  static constexpr std::array<unsigned char, 8> kSignature{0x89, 'P',  'N',  'G',
                                                           '\r', '\n', 0x1A, '\n'};
  bool ok = file.write(reinterpret_cast<const char*>(kSignature.data()), kSignature.size()) ==
            static_cast<qint64>(kSignature.size());
  std::vector<unsigned char> header;
  PutBigEndian(header, w);
  PutBigEndian(header, h);
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filter, no interlace
  ok = ok && WriteChunk(file, "IHDR", header.data(), header.size());
  std::vector<unsigned char> phys;
  PutBigEndian(phys, kDotsPerMetre);
  PutBigEndian(phys, kDotsPerMetre);
  phys.push_back(1);  // the unit is the metre
  ok = ok && WriteChunk(file, "pHYs", phys.data(), phys.size());

  KIdatWriter idat(file);
  std::vector<unsigned char> row(1 + 3 * std::size_t{w});  // filter type 0, then R G B
  for (std::uint32_t y = 0; ok && y < h; ++y) {
    const auto* pixels = reinterpret_cast<const QRgb*>(rgb.constScanLine(static_cast<int>(y)));
    unsigned char* p = row.data() + 1;
    for (std::uint32_t x = 0; x < w; ++x) {
      *p++ = static_cast<unsigned char>(qRed(pixels[x]));
      *p++ = static_cast<unsigned char>(qGreen(pixels[x]));
      *p++ = static_cast<unsigned char>(qBlue(pixels[x]));
    }
    ok = idat.Add(row.data(), row.size());
  }
  ok = ok && idat.Finish() && WriteChunk(file, "IEND", nullptr, 0);
  ok = ok && file.flush();
  file.close();
  if (!ok) file.remove();
  return ok;
}

}  // namespace quill::qt
