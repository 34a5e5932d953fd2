/* A library whose DT_SONAME ("libicuteste.so.1") starts with "libicu" and
   whose file lies outside the loader's folders: TesteBuscaIcu loads it by its
   path, after which the loader finds it by that name. */
int icu_teste_versao(void) { return 1; }
