BEGIN
  /* A movement without its first date takes the date it had before this change. */
  IF (NEW.DATAORIGINAL IS NULL OR OLD.DATAORIGINAL IS NULL) THEN
    NEW.DATAORIGINAL = OLD.DATAMOV;
END
