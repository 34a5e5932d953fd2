BEGIN
  /* A layout field written without its number takes the next one. */
  IF (NEW.IDLEIAUTECAMPOS IS NULL OR NEW.IDLEIAUTECAMPOS = 0) THEN
    NEW.IDLEIAUTECAMPOS = GEN_ID(GEN_IDLEIAUTECAMPOS, 1);
END
