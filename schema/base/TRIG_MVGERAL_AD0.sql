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
  /* One walk closes the gap in the day's order and carries the balances:
     each later row is written once. */
  EXECUTE PROCEDURE PREPROCESSA_MVGERAL(OLD.CODEMPRESA, OLD.CODPROD, OLD.CODGRADE, OLD.DT_MOVIMENTO, OLD.SEQUENCIA, 'E',
                                        -1);
END
