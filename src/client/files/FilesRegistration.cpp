/*
 * Passes one binder through the FileUtils, XXTEA and ZipHelper binding functions in turn.
 */
#include "client/files/FilesRegistration.h"

#include "client/files/FileUtils.h"
#include "client/files/XXTEA.h"
#include "client/files/ZipHelper.h"

void RegisterFilesBindings(script::Binder& binder) {
  RegisterFileUtilsBindings(binder);
  RegisterXXTEABindings(binder);
  RegisterZipHelperBindings(binder);
}
