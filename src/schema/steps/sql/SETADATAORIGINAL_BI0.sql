BEGIN
  /* A movement keeps the first date it was written with. */
  IF (NEW.DATAORIGINAL IS NULL) THEN
    NEW.DATAORIGINAL = NEW.DATAMOV;
END
