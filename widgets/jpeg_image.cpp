// libjpeg reports errors through a callback that must not return; this one records the message
// and jumps back to the decoder, which then gives a null image. Warnings (a file cut short,
// damaged data) count as errors too, so a broken file never shows half grey.
#include "jpeg_image.h"

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

namespace {

struct ErrorManager {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// Everything the decoding touches lives here, outside the frames that the jump abandons.
struct Decoder {
    jpeg_decompress_struct info;
    ErrorManager error;
    QImage *image;
};

[[noreturn]] void failWithMessage(j_common_ptr info)
{
    auto *error = reinterpret_cast<ErrorManager *>(info->err);
    (*info->err->format_message)(info, error->message);
    std::longjmp(error->jump, 1);
}

void onMessage(j_common_ptr info, int level)
{
    if (level < 0)
        failWithMessage(info);
}

// Runs after the jump target is set; it holds no object that needs destroying, since a jump
// may leave it at any libjpeg call.
void readAll(Decoder *d, const unsigned char *data, unsigned long size)
{
    jpeg_create_decompress(&d->info);
    jpeg_mem_src(&d->info, data, size);
    jpeg_read_header(&d->info, TRUE);
    d->info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&d->info);
    *d->image = QImage(int(d->info.output_width), int(d->info.output_height), QImage::Format_RGB888);
    if (d->image->isNull()) {
        std::snprintf(d->error.message, sizeof d->error.message, "Image too large: %u x %u",
                      d->info.output_width, d->info.output_height);
        std::longjmp(d->error.jump, 1);
    }
    while (d->info.output_scanline < d->info.output_height) {
        JSAMPROW row = d->image->scanLine(int(d->info.output_scanline));
        jpeg_read_scanlines(&d->info, &row, 1);
    }
    jpeg_finish_decompress(&d->info);
}

bool run(Decoder *d, const unsigned char *data, unsigned long size)
{
    if (setjmp(d->error.jump))
        return false;
    readAll(d, data, size);
    return true;
}

} // namespace

QImage decodeJpeg(const QByteArray &bytes, QString *error)
{
    QImage image;
    Decoder d{};
    d.image = &image;
    d.info.err = jpeg_std_error(&d.error.manager);
    d.error.manager.error_exit = failWithMessage;
    d.error.manager.emit_message = onMessage;
    const bool ok =
        run(&d, reinterpret_cast<const unsigned char *>(bytes.constData()), (unsigned long)bytes.size());
    // Safe also when the creation itself failed: it frees only what was allocated.
    jpeg_destroy_decompress(&d.info);
    if (ok)
        return image;
    if (error)
        *error = QString::fromLocal8Bit(d.error.message);
    return QImage();
}
