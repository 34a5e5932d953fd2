BEGIN
  /* The customer's street follows the parts printed on the NF-e; the
     complement, when there is one, after a blank. */
  IF (COALESCE(TRIM(NEW.ENDERECONFE), '') <> '' OR COALESCE(TRIM(NEW.NUMERONFE), '') <> ''
      OR COALESCE(TRIM(NEW.COMPLEMENTONFE), '') <> '') THEN
    UPDATE CLIENTE
       SET ENDERECO = SUBSTRING(COALESCE(NEW.ENDERECONFE, '') || ', ' || COALESCE(NEW.NUMERONFE, '')
                                || IIF(COALESCE(TRIM(NEW.COMPLEMENTONFE), '') <> '', ' ' || NEW.COMPLEMENTONFE, '')
                                FROM 1 FOR 60)
     WHERE CODCLIENTE = NEW.CODCLIENTE;
END
