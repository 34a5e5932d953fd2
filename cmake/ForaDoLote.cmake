# Files compiled on their own instead of in a unity batch (paths from the
# project root), each because a name private to it (anonymous namespace,
# static) is also defined by another file of its target. Renaming the
# helper lets the file rejoin the batches: that is how the list emptied,
# each clashing helper now carries its file's name (Numero -> NumeroCadTanques),
# and the names and calls each library exports or makes stayed the same.
set(DUDORER_FORA_DO_LOTE
  # its anonymous enum of grid columns shares names with FEntProdLotes.cpp
  src/purchases/entry/FEntProdReferencia.cpp
)
