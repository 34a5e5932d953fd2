BEGIN
  /* A new product starts its price history today. */
  NEW.DATA_ULT_REAJUSTE = CAST('TODAY' AS TIMESTAMP);
  NEW.PRECO_ANTERIOR = 0;
END
