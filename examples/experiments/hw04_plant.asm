; 硬件实验四 工业控制
; 入口 0190H，不停循环。
; 作用：包装线计数。每有一件产品经过，传感器在 INT0（P3.2）上给一个负脉冲（实验箱上按一下
;       P3.2 的单脉冲按钮）；INT0 设为下降沿触发，程序查询 IE0 计数，件数用 P1 灯以二进制显示
;       （灯亮为 1）。满 5 件一箱：继电器吸合 1 秒（封箱），然后计数从 0 重新开始。
; 器件：P3.2 的单脉冲按钮，P1 口的发光二极管，控制锁存器（E000H）D4 上的继电器。
; 观察：运行后按 P3.2（workbench-cli：press P3.2），看 P1 灯和继电器。
;
; Hardware experiment 4: industrial control, a packing line.
; Entry 0190H; loops for ever.
; Each part that passes gives a low pulse on INT0 (P3.2; on the board the P3.2 pulse button).
; INT0 is edge triggered and the program polls IE0, counting the parts in binary on the P1 LEDs
; (lit for 1). Five parts fill a box: the relay pulls in for a second (sealing it) and the count
; starts again at 0. Devices: the P3.2 pulse button, the P1 LEDs, the relay on D4 of the
; control latch (E000H). To watch: run, press P3.2 (workbench-cli: press P3.2) and look at the
; P1 LEDs and the relay.

        NAME    PLANT
        PUBLIC  PLANT_MAIN
        EXTRN   CODE (DELAY_MS)

CONTROL EQU     0E000H
RELAY   EQU     10H
PARTS   EQU     30H
BOX     EQU     5

        CSEG    AT 2300H
PLANT_MAIN:
        MOV     SP,#5FH
        SETB    IT0             ; INT0 on falling edges
        CLR     IE0
        MOV     PARTS,#0
PLANT_SHOW:
        MOV     A,PARTS
        CPL     A
        MOV     P1,A
PLANT_WAIT:
        JBC     IE0,PLANT_PART
        SJMP    PLANT_WAIT
PLANT_PART:
        INC     PARTS
        MOV     A,PARTS
        CJNE    A,#BOX,PLANT_SHOW
        MOV     P1,#0FAH        ; show the full box
        MOV     DPTR,#CONTROL
        MOV     A,#RELAY
        MOVX    @DPTR,A
        MOV     R4,#4           ; 4 x 250 ms
PLANT_SEAL:
        MOV     R7,#250
        LCALL   DELAY_MS
        DJNZ    R4,PLANT_SEAL
        CLR     A
        MOVX    @DPTR,A
        MOV     PARTS,#0
        CLR     IE0             ; parts during the sealing do not count
        SJMP    PLANT_SHOW

        END
