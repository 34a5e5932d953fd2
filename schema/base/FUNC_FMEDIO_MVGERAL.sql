CREATE OR ALTER FUNCTION FMEDIO_MVGERAL (
    PESTOQUE DOUBLE PRECISION,
    PMEDIO DOUBLE PRECISION,
    PTIPOMOV VARCHAR(2),
    PQUANTIDADE DOUBLE PRECISION,
    PCUSTO DOUBLE PRECISION)
RETURNS DOUBLE PRECISION
AS
BEGIN
  /* Average cost after one movement, from the stock and the average before it.
     An entry (type up to '50') that brings a cost weighs it into the stock on
     hand, or sets it when there is no stock on hand; an entry without cost
     and every exit leave the average as it was. */
  PMEDIO = COALESCE(PMEDIO, 0);
  IF (PTIPOMOV <= '50' AND COALESCE(PCUSTO, 0) > 0 AND COALESCE(PQUANTIDADE, 0) > 0) THEN
  BEGIN
    IF (COALESCE(PESTOQUE, 0) > 0) THEN
      RETURN (PESTOQUE * PMEDIO + PQUANTIDADE * PCUSTO) / (PESTOQUE + PQUANTIDADE);
    RETURN PCUSTO;
  END
  RETURN PMEDIO;
END
