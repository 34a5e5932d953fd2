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
  /* Walks put off to the end of the transaction's writes: the walk is
     noted, and the gap in the day's order stays until it: that walk numbers
     each day it passes 1, 2, ... again, in the same write as the balances
     (closing the gap now would write each later row of the day twice). The
     ledger's other writers keep the order with gaps: a new movement goes
     after the day's last one, a named place moves the later ones down. */
  IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'MVGERAL_ADIA') = 'S') THEN
  BEGIN
    EXECUTE PROCEDURE PREPROCESSA_MVGERAL_ADIA(OLD.CODEMPRESA, OLD.CODPROD, OLD.CODGRADE, OLD.DT_MOVIMENTO);
    EXIT;
  END
  /* One walk closes the gap in the day's order and carries the balances:
     each later row is written once. */
  EXECUTE PROCEDURE PREPROCESSA_MVGERAL(OLD.CODEMPRESA, OLD.CODPROD, OLD.CODGRADE, OLD.DT_MOVIMENTO, OLD.SEQUENCIA, 'E',
                                        -1);
END
