// Used only by scripts/macos-typecheck, found before glibc's assert.h: the
// assert macro as Darwin's C library defines it, failing through
// __assert_rtn (glibc's calls __assert_fail, which libSystem lacks). Like
// every assert.h it has no include guard: NDEBUG is read at each include.
#undef assert
#ifdef NDEBUG
#define assert(e) ((void)0)
#else
#ifdef __cplusplus
extern "C"
#endif
    void
    __assert_rtn(const char* function, const char* file, int line, const char* expression)
        __attribute__((__noreturn__, __cold__));
#define assert(e) (__builtin_expect(!(e), 0) ? __assert_rtn(__func__, __FILE__, __LINE__, #e) : (void)0)
#endif
