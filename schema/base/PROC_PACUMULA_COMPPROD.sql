CREATE OR ALTER PROCEDURE PACUMULA_COMPPROD (
    PCODEMPRESA VARCHAR(2),
    PCODPROD VARCHAR(6),
    PCODGRADE VARCHAR(4),
    PQUANTIDADE DOUBLE PRECISION)
RETURNS (PMEDIO DOUBLE PRECISION)
AS
BEGIN
  /* Adds a signed quantity to the stock of a product and grade in a branch
     and answers the average cost kept beside it. The ledger changes the
     balance row before it reads any movement, so a second terminal writing
     the same product waits here until the first one ends and then reads what
     that one committed. Two terminals creating the row at once: the second
     insert fails on the key and adds to the row the first one wrote. */
  PMEDIO = NULL;
  UPDATE COMPPROD SET ESTOQUE = COALESCE(ESTOQUE, 0) + :PQUANTIDADE
   WHERE CODEMPRESA = :PCODEMPRESA AND CODPROD = :PCODPROD AND CODGRADE = :PCODGRADE
   RETURNING PRECOMEDIO INTO :PMEDIO;
  IF (ROW_COUNT = 0) THEN
  BEGIN
    INSERT INTO COMPPROD (CODEMPRESA, CODPROD, CODGRADE, ESTOQUE, PRECOMEDIO, PRECOCUSTO)
    VALUES (:PCODEMPRESA, :PCODPROD, :PCODGRADE, :PQUANTIDADE, 0, 0);
    PMEDIO = 0;
    WHEN GDSCODE unique_key_violation DO
    BEGIN
      UPDATE COMPPROD SET ESTOQUE = COALESCE(ESTOQUE, 0) + :PQUANTIDADE
       WHERE CODEMPRESA = :PCODEMPRESA AND CODPROD = :PCODPROD AND CODGRADE = :PCODGRADE
       RETURNING PRECOMEDIO INTO :PMEDIO;
      /* A transaction that cannot see the other terminal's row (a snapshot)
         must not lose its quantity: it fails and the caller writes again. */
      IF (ROW_COUNT = 0) THEN
        EXCEPTION SALDO_COMPPROD_CONCORRENTE;
    END
  END
  PMEDIO = COALESCE(PMEDIO, 0);
END
