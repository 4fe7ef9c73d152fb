#pragma once

#include "app/layer.h"

#include <string>

namespace kv {

// Qt chooses its pixel-filling routines once, while QtGui is loaded, before main() runs, and
// reads QT_NO_CPU_FEATURE then. On a processor with AVX-512 it chooses an AVX2 span fill that
// returns with the upper halves of the vector registers in use; the SSE code that follows each
// span then pays the processor's AVX/SSE transition penalty, and a dense trace, made of many short
// spans, paints up to ten times slower (2 x 1500 points of noise, 2 px: 9.4 ms against 0.86 ms on
// a Xeon). With avx512f masked Qt fills with its SSE2 routines, as it does on every processor
// without AVX-512, where the variable changes nothing.
//
// So the program starts itself once more with QT_NO_CPU_FEATURE=avx512f when the processor has
// AVX-512 and the user has not set the variable. Drawing only the traces some other way would
// leave every other fill (plot area, grid, cursors, text, the face) on the slow routine, and
// setting the variable inside main() is too late. The restart is an exec of the same program in
// the same process: the process id and name, the arguments, the standard streams, the working
// folder, /proc/self/exe (and so the program folder) and the exit code seen by whoever started it
// are all kept. A guard variable makes it happen at most once; when the exec fails, the program
// goes on as started.
//
// Returns only when no restart was made. Call first in main(), before the application exists.
void RestartWithQtAvx512Off(char** argv);

// The processor's SIMD features that Qt's drawing chooses between, separated by blanks.
std::string ProcessorSimdFeatures();

// The processor's SIMD features that Qt's drawing chooses between, and those Qt uses (the
// processor's, less the ones QT_NO_CPU_FEATURE names), for benchmark reports: for instance
// "avx2 avx512f avx512bw ... ; Qt uses: avx2 (QT_NO_CPU_FEATURE=avx512f)".
std::string QtCpuFeaturesLine();

} // namespace kv
