// TL_BENCH_SANITIZED is defined in the sanitizer build, where a benchmark only
// proves that it runs and so takes smaller inputs.
#pragma once

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TL_BENCH_SANITIZED 1
#endif
#endif
