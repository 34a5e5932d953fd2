CREATE OR ALTER TRIGGER MVGERAL_AD0 FOR MVGERAL
ACTIVE AFTER DELETE POSITION 0
AS
DECLARE VARIABLE MEDIOSALDO DOUBLE PRECISION;
BEGIN
  /* The stock of the branch first (it makes other writers of this product
     wait), then the day closes its order and what came after is re-walked. */
  EXECUTE PROCEDURE PACUMULA_COMPPROD(OLD.CODEMPRESA, OLD.CODPROD, OLD.CODGRADE,
                                      IIF(OLD.TIPOMOV > '50', COALESCE(OLD.QUANTIDADE, 0), -COALESCE(OLD.QUANTIDADE, 0)))
    RETURNING_VALUES :MEDIOSALDO;
  /* Walks put off to the end of the transaction's writes: the day's later
     rows close the gap in its order now (only their order changes, so the
     update trigger walks nothing), the walk is noted. */
  IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'MVGERAL_ADIA') = 'S') THEN
  BEGIN
    UPDATE MVGERAL SET SEQUENCIA = SEQUENCIA - 1
     WHERE CODEMPRESA = OLD.CODEMPRESA AND CODPROD = OLD.CODPROD AND CODGRADE = OLD.CODGRADE
       AND DT_MOVIMENTO >= CAST(OLD.DT_MOVIMENTO AS DATE)
       AND DT_MOVIMENTO < DATEADD(1 DAY TO CAST(OLD.DT_MOVIMENTO AS DATE))
       AND SEQUENCIA > OLD.SEQUENCIA
      PLAN (MVGERAL INDEX (MVGERAL_IDX1));
    EXECUTE PROCEDURE PREPROCESSA_MVGERAL_ADIA(OLD.CODEMPRESA, OLD.CODPROD, OLD.CODGRADE, OLD.DT_MOVIMENTO);
    EXIT;
  END
  /* One walk closes the gap in the day's order and carries the balances:
     each later row is written once. */
  EXECUTE PROCEDURE PREPROCESSA_MVGERAL(OLD.CODEMPRESA, OLD.CODPROD, OLD.CODGRADE, OLD.DT_MOVIMENTO, OLD.SEQUENCIA, 'E',
                                        -1);
END
