// The GL driver and the libraries around it (LLVM for the software rasteriser, D-Bus, X)
// keep allocations until exit that the leak checker of sanitizer builds would report. They
// are not ours; these lines tell it so. Only sanitizer builds call this.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
  return "leak:swrast_dri.so\n"
         "leak:libLLVM\n"
         "leak:libdbus-1.so\n"
         "leak:libX11.so\n"
         "leak:libGLX_mesa.so\n"
         "leak:libEGL_mesa.so\n"
         "leak:libglapi.so\n"
         "leak:libSDL2\n";
}
