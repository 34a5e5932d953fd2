BEGIN
  /* A changed sale price keeps the previous one and the day it changed. */
  IF (NEW.PRECO <> OLD.PRECO) THEN
  BEGIN
    NEW.DATA_ULT_REAJUSTE = CAST('TODAY' AS TIMESTAMP);
    NEW.PRECO_ANTERIOR = OLD.PRECO;
  END
END
