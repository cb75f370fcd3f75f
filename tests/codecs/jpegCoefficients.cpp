// jpegCoefficients: libjpeg's coefficient reader, its errors turned into a
// false result.
#include "tests/codecs/jpegCoefficients.h"

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

namespace {

// The manager stays the first member: libjpeg hands back only a pointer to it, and errorExit casts
// that pointer to the whole struct to reach the jump buffer.
struct errorJump {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// libjpeg requires that error_exit never returns. The jump lands at the setjmp in
// JpegCoefficientsRead, where the value 1 tells it apart from the first pass, which gives 0.
[[noreturn]] void errorExit(j_common_ptr info) {
    std::longjmp(reinterpret_cast<errorJump*>(info->err)->jump, 1);
}

// libjpeg's blocks are padded to whole MCUs only in the interleaved scan of
// a subsampled frame; the arrays it allocates are rounded the same way.
void componentRead(jpeg_decompress_struct& info, jvirt_barray_ptr array, int32_t c,
                   jpegComponentCoefficients& out) {
    const jpeg_component_info& part = info.comp_info[c];
    out.h = part.h_samp_factor;
    out.v = part.v_samp_factor;
    // Rounds up to a multiple of the sampling factor: 5 blocks with a factor of 2 give (5 + 1) / 2
    // * 2 = 6.
    out.across =
        int32_t((part.width_in_blocks + JDIMENSION(out.h) - 1) / JDIMENSION(out.h)) * out.h;
    out.down = int32_t((part.height_in_blocks + JDIMENSION(out.v) - 1) / JDIMENSION(out.v)) * out.v;
    out.natural.assign(size_t(64 * out.across * out.down), 0);
    const JQUANT_TBL* table = part.quant_table;
    for (int32_t row = 0; row < out.down; ++row) {
        // Fetches one block row for reading only (FALSE), so rows[0] is the current row.
        JBLOCKARRAY rows = (*info.mem->access_virt_barray)(reinterpret_cast<j_common_ptr>(&info),
                                                           array, JDIMENSION(row), 1, FALSE);
        for (int32_t column = 0; column < out.across; ++column) {
            // libjpeg keeps coefficients and tables in natural order.
            int32_t* natural = out.natural.data() + 64 * (row * out.across + column);
            for (int32_t k = 0; k < 64; ++k) natural[k] = rows[0][column][k] * table->quantval[k];
        }
    }
}

} // namespace

bool JpegCoefficientsRead(const std::string& path, jpegCoefficients& out) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return false;
    jpeg_decompress_struct info;
    errorJump errors;
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = errorExit;
    // Set before the first libjpeg call that can fail. A failure midway may leave out partly
    // filled, so callers must go by the result.
    if (setjmp(errors.jump) != 0) {
        jpeg_destroy_decompress(&info);
        std::fclose(file);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    // The arrays belong to info, so the components are copied out before jpeg_finish_decompress
    // releases them.
    jvirt_barray_ptr* arrays = jpeg_read_coefficients(&info);
    out.width = int32_t(info.image_width);
    out.height = int32_t(info.image_height);
    out.components.assign(size_t(info.num_components), {});
    for (int32_t c = 0; c < info.num_components; ++c)
        componentRead(info, arrays[c], c, out.components[size_t(c)]);
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    std::fclose(file);
    return true;
}
