/* Starts a program the way Explorer starts a GUI program: without standard handles and without a
 * console, waits for it, and exits with its exit code. Usage: StartDetached.exe "COMMAND LINE" */
#include <stdio.h>
#include <windows.h>

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        fputs("usage: StartDetached.exe \"COMMAND LINE\"\n", stderr);
        return 2;
    }
    STARTUPINFOW startup = {0};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    PROCESS_INFORMATION process;
    if (!CreateProcessW(NULL, argv[1], NULL, NULL, FALSE, DETACHED_PROCESS, NULL, NULL, &startup, &process)) {
        fprintf(stderr, "StartDetached: CreateProcess failed (error %lu)\n", GetLastError());
        return 2;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 1;
    GetExitCodeProcess(process.hProcess, &code);
    return (int)code;
}
