BEGIN
  /* An origin document not given is a single blank. */
  IF (NEW.NUMDOCORIG IS NULL OR TRIM(NEW.NUMDOCORIG) = '') THEN
    NEW.NUMDOCORIG = ' ';
  IF (NEW.QTDEBAIXADA IS NULL) THEN
    NEW.QTDEBAIXADA = 0;
END
